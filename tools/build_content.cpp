// Builds the encrypted content database from SQL sources:
//   zorvel_build_content <output data.dll> <output key header> <source.sql>...
// The key is the build-time password setting (never the run-time override); it is never printed.
// The header gets the key SQLCipher derives from that password and the new file's salt, in the
// raw form SQLCipher takes ("x'…'"): the program opens data.dll with it and skips the derivation,
// a hash made slow on purpose, which was the largest part of a start on one core.

#include <openssl/evp.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "store/password.h"

namespace {

// SQLCipher 3's cipher: AES-256 (a 32-byte key), the salt in the file's first 16 bytes.
constexpr int kKeyBytes = 32;
constexpr std::size_t kSaltBytes = 16;

// The iteration count the library derives keys with (its default unless told otherwise).
int kdfIterations(sqlite3* db) {
    int iterations = 0;
    sqlite3_exec(
        db, "PRAGMA kdf_iter;",
        [](void* out, int, char** values, char**) {
            if (values[0] != nullptr) *static_cast<int*>(out) = std::atoi(values[0]);
            return 0;
        },
        &iterations, nullptr);
    return iterations;
}

// The raw key of `file` as SQLCipher derives it from `password`: PBKDF2-HMAC-SHA1 over the salt.
std::string rawKey(const std::filesystem::path& file, const std::string& password, int iterations) {
    std::array<unsigned char, kSaltBytes> salt{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(salt.data()), salt.size())) return {};
    std::array<unsigned char, kKeyBytes> key{};
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                               static_cast<int>(salt.size()), iterations, kKeyBytes,
                               key.data()) != 1)
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string raw = "x'";
    for (unsigned char byte : key) {
        raw += kHex[byte >> 4];
        raw += kHex[byte & 0xF];
    }
    return raw + "'";
}

// Whether `key` opens `file` and reads its schema: a key made with other settings than the
// library's would fail here, at build time, and not in every start of the program.
bool opensWith(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_key(db, key.data(), static_cast<int>(key.size())) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) ==
                   SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

bool writeKeyHeader(const std::filesystem::path& header, const std::string& key) {
    const std::filesystem::path tmp = header.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << "#pragma once\n"
               "// Generated with data.dll by zorvel_build_content: its key, derived from the\n"
               "// build-time password. Never print it.\n"
               "#define ZORVEL_CONTENT_RAW_KEY \""
            << key << "\"\n";
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, header, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <output> <key header> <source.sql>...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path header = argv[2];
    const std::filesystem::path tmp = out.string() + ".tmp";
    std::filesystem::remove(tmp);

    sqlite3* db = nullptr;
    if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "cannot create %s\n", tmp.c_str());
        return 1;
    }
    const std::string password = zorvel::defaultDatabasePassword();
    bool ok = sqlite3_key(db, password.data(), static_cast<int>(password.size())) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK;
    const int iterations = kdfIterations(db);
    for (int i = 3; ok && i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            ok = false;
            break;
        }
        std::stringstream sql;
        sql << in.rdbuf();
        char* error = nullptr;
        if (sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error != nullptr ? error : "error");
            sqlite3_free(error);
            ok = false;
        }
    }
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    if (!ok) {
        std::filesystem::remove(tmp);
        return 1;
    }
    const std::string key = iterations > 0 ? rawKey(tmp, password, iterations) : std::string();
    if (key.empty() || !opensWith(tmp, key)) {
        std::fprintf(stderr, "cannot derive the key of %s\n", tmp.c_str());
        std::filesystem::remove(tmp);
        return 1;
    }
    if (!writeKeyHeader(header, key)) {
        std::fprintf(stderr, "cannot write %s\n", header.c_str());
        std::filesystem::remove(tmp);
        return 1;
    }
    std::filesystem::rename(tmp, out);
    return 0;
}
