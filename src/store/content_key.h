#pragma once
// The installed content database's opener. Deriving its key from the password is a hash made
// slow on purpose (tens of milliseconds); the build derives it once, with data.dll, and the
// program opens the file with that key.

#include <string>

#include "store/sqlcipher_store.h"

namespace zorvel {

// The key derived from the build-time password and data.dll's salt, in SQLCipher's raw form;
// empty when ZORVEL_DB_PASSWORD sets another password at run time. Never print it.
std::string builtInContentKey();

// An opener with the password setting and the built-in key, tried first.
SqlCipherOpener contentOpener();

}  // namespace zorvel
