#pragma once

#include <string>

namespace zorvel {

// The content database password: the environment variable ZORVEL_DB_PASSWORD when it is set and
// not empty, otherwise the default chosen at build time. Never print or log it.
std::string databasePassword();

}  // namespace zorvel
