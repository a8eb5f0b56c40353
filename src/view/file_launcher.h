#pragma once

#include "form/ports.h"

namespace zorvel::view {

// Opens a file with the desktop's default program for it, without waiting for that program.
class FileLauncher final : public Launcher {
public:
    bool open(const std::string& path) override;
    bool exists(const std::string& path) const override;
};

}  // namespace zorvel::view
