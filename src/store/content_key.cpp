#include "store/content_key.h"

#include "content_key_value.h"
#include "store/password.h"

namespace zorvel {

std::string builtInContentKey() {
    // Another password means another file: the key made from the default can't be its key.
    if (databasePassword() != defaultDatabasePassword()) return {};
    return ZORVEL_CONTENT_RAW_KEY;
}

SqlCipherOpener contentOpener() {
    return SqlCipherOpener(databasePassword(), builtInContentKey());
}

}  // namespace zorvel
