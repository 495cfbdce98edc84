// A folder of the fuzz target's own, made at first use and removed at exit:
// the only place a target writes.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"

namespace pimask::fuzz {

inline const std::string& ScratchFolder() {
    static const std::string folder = [] {
        std::string pattern = "/tmp/pimask-fuzz-XXXXXX";
        Require(mkdtemp(pattern.data()) != nullptr);
        return pattern;
    }();
    static const bool removedAtExit = [] {
        return std::atexit([] {
                   std::error_code ignored;
                   std::filesystem::remove_all(folder, ignored);
               }) == 0;
    }();
    Require(removedAtExit);
    return folder;
}

// Writes `text` to the scratch folder's file `name`; returns its path.
inline std::string WriteScratchFile(const std::string& name, std::string_view text) {
    std::string path = ScratchFolder() + "/" + name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    Require(file.good());
    return path;
}

}  // namespace pimask::fuzz
