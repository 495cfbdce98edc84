// A scratch folder of small configuration files for one test, removed after it.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace pimask::test {

// Gives a test its own folder under the system's temporary directory: the constructor creates it,
// Write and Read work on files inside it, and the destructor deletes it with all its contents.
// Copy and move are deleted because a second object with the same path would remove the folder
// under the first.
class TempFiles {
  public:
    TempFiles() : dir_(UniqueDir()) { std::filesystem::create_directories(dir_); }
    ~TempFiles() {
        // The error_code overload reports a failed removal here instead of throwing out of a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempFiles(const TempFiles&) = delete;
    TempFiles& operator=(const TempFiles&) = delete;
    TempFiles(TempFiles&&) = delete;
    TempFiles& operator=(TempFiles&&) = delete;

    // Writes the file (bytes as given) and returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = dir_ / name;
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the caller gets the path.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::string Read(const std::string& name) const {
        std::ifstream file(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  private:
    static std::filesystem::path UniqueDir() {
        std::random_device seed;
        return std::filesystem::temp_directory_path() /
               ("pimask-test-" + std::to_string(seed()) + std::to_string(seed()));
    }

    std::filesystem::path dir_;
};

}  // namespace pimask::test
