#pragma once

#include <string>

namespace zorvel {

// The content database password: the environment variable ZORVEL_DB_PASSWORD when it is set and
// not empty, otherwise the default chosen at build time. Never print or log it.
std::string databasePassword();

// The default chosen at build time alone. The database builder keys with this, so a run-time
// override in the builder's environment cannot produce a data.dll the program won't open.
std::string defaultDatabasePassword();

}  // namespace zorvel
