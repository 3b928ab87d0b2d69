#include "engine/platform/DiskFileAccess.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

/// True when `inner` lies strictly inside `outer`, compared part by part (so "/levels-2" is
/// not inside "/levels"). Both must be canonical.
bool IsInside(const fs::path& inner, const fs::path& outer) {
    auto [outerEnd, innerAt] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    if (outerEnd != outer.end()) return false;
    // A trailing separator of the root shows as an empty last part; it matches nothing.
    return innerAt != inner.end();
}

}  // namespace

DiskFileAccess::DiskFileAccess(fs::path root) : root_(std::move(root)) {}

std::string DiskFileAccess::RootLabel() const {
    return root_.empty() ? std::string("the working folder") : "\"" + root_.string() + "\"";
}

std::string DiskFileAccess::DisplayName(std::string_view path) const {
    std::string root = root_.string();
    return root.empty() ? std::string(path) : root + "/" + std::string(path);
}

fs::path DiskFileAccess::Resolve(std::string_view path) const {
    auto refuse = [&](const std::string& reason) {
        throw FileAccessError(FileErrorKind::Refused, DisplayName(path), reason);
    };
    if (path.empty()) refuse("an empty file name");
    if (path.find('\0') != std::string_view::npos) refuse("a file name with a NUL byte");
    fs::path relative{std::string(path)};
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        refuse("must be a path relative to " + RootLabel());
    }
    for (const fs::path& part : relative) {
        if (part == "..") refuse("must not contain \"..\"");
    }

    std::error_code error;
    fs::path root = fs::canonical(root_.empty() ? fs::path(".") : root_, error);
    if (error) {
        throw FileAccessError(FileErrorKind::Missing, DisplayName(path),
                              "the folder " + RootLabel() + " cannot be opened (" +
                                  error.message() + ")");
    }
    fs::path resolved = fs::canonical(root / relative, error);
    if (error) {
        bool missing = error == std::errc::no_such_file_or_directory ||
                       error == std::errc::not_a_directory;
        throw FileAccessError(missing ? FileErrorKind::Missing : FileErrorKind::Unreadable,
                              DisplayName(path),
                              missing ? "no such file" : "cannot be resolved (" + error.message() + ")");
    }
    // Said without the resolved path: where a link points is none of a scene file's business.
    if (!IsInside(resolved, root)) refuse("resolves outside " + RootLabel() + " through a symbolic link");
    return resolved;
}

bool DiskFileAccess::Exists(std::string_view path) const {
    try {
        std::error_code error;
        return fs::is_regular_file(Resolve(path), error);
    } catch (const FileAccessError&) {
        return false;
    }
}

std::vector<std::uint8_t> DiskFileAccess::ReadBytes(std::string_view path) const {
    fs::path resolved = Resolve(path);
    auto unreadable = [&](const std::string& reason) {
        throw FileAccessError(FileErrorKind::Unreadable, DisplayName(path), reason);
    };
    std::error_code error;
    fs::file_status status = fs::status(resolved, error);
    if (fs::is_directory(status)) unreadable("is a folder, not a file");
    if (!fs::is_regular_file(status)) unreadable("is not a regular file");
    std::uintmax_t size = fs::file_size(resolved, error);
    if (error) unreadable("cannot be read (" + error.message() + ")");
    if (size > kMaxFileBytes) unreadable("is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");

    std::ifstream in(resolved, std::ios::binary);
    if (!in) unreadable("cannot be opened");
    // In blocks, not byte by byte; the file may grow or shrink after its size was taken, so
    // reading goes on to its end, and the size is checked again after.
    std::vector<std::uint8_t> bytes;
    std::size_t block = std::max<std::size_t>(static_cast<std::size_t>(size) + 1, 4096);
    while (in && bytes.size() <= kMaxFileBytes) {
        std::size_t before = bytes.size();
        bytes.resize(before + block);
        in.read(reinterpret_cast<char*>(bytes.data() + before),
                static_cast<std::streamsize>(block));
        bytes.resize(before + static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) unreadable("read failed");
    if (bytes.size() > kMaxFileBytes) unreadable("is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
    return bytes;
}

}  // namespace engine
