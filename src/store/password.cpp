/*
 * Reads the environment on each call, so a changed variable takes effect at the next call; an
 * empty one counts as unset.
 */
#include "store/password.h"

#include <cstdlib>

#include "store_config.h"

namespace zorvel {

std::string databasePassword() {
    const char* fromEnv = std::getenv("ZORVEL_DB_PASSWORD");
    if (fromEnv != nullptr && *fromEnv != '\0') return fromEnv;
    return defaultDatabasePassword();
}

std::string defaultDatabasePassword() {
    return ZORVEL_DEFAULT_DB_PASSWORD;
}

}  // namespace zorvel
