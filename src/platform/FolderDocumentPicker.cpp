/*
 * Stores and reads whole documents as files in one folder, refusing names that are not plain
 * before touching the disk. Write changes the real file only by its final rename, and Read caps
 * how much it loads. The output arguments are set only on success.
 */
#include "platform/FolderDocumentPicker.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "base/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "[Documents] ";

// Only a plain file name: a name with a folder in it would write outside the folder.
bool IsPlainName(const std::string& name) {
    // "." and ".." contain no slash but name folders, so they are refused separately.
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

bool Flush(const std::string& path) {
    // The stream gives no descriptor for fsync, so the file is opened again; fsync works on the
    // file, whichever descriptor wrote it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

}  // namespace

FolderDocumentPicker::FolderDocumentPicker(std::string folder) : _Folder(std::move(folder)) {
    if (_Folder.empty()) {
        _Folder = ".";
    }
}

std::string FolderDocumentPicker::PathOf(const std::string& name) const {
    return (fs::path(_Folder) / name).string();
}

IDocumentPicker::Result FolderDocumentPicker::Write(const std::string& name,
                                                    const std::string& text, std::string& where) {
    if (!IsPlainName(name)) {
        return Result::Failed;
    }
    const std::string path = PathOf(name);
    // The temporary file sits in the same folder, because a rename cannot cross file systems.
    const std::string temporary = path + ".tmp";
    std::error_code ignored;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        // Checked after the flush, since a full disk may only show once buffered text is written
        // out.
        if (!out) {
            fs::remove(temporary, ignored);
            Log::Warning(std::string(kPrefix) + "Cannot write " + path + ".");
            return Result::Failed;
        }
    }
    std::error_code failed;
    // The data must reach the disk before the rename, or a power loss could leave the new name on
    // incomplete contents.
    if (!Flush(temporary)) {
        failed = std::make_error_code(std::errc::io_error);
    } else {
        fs::rename(temporary, path, failed);
    }
    if (failed) {
        fs::remove(temporary, ignored);
        Log::Warning(std::string(kPrefix) + "Cannot write " + path + ": " + failed.message() + ".");
        return Result::Failed;
    }
    where = path;
    return Result::Done;
}

IDocumentPicker::Result FolderDocumentPicker::Read(const std::string& name, std::size_t maxBytes,
                                                   std::string& text) {
    if (!IsPlainName(name)) {
        return Result::Failed;
    }
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) {
        return Result::Missing;
    }
    // One byte more than allowed tells an exact fit from an oversized file: with maxBytes 10,
    // reading 10 bytes passes and 11 answers TooLarge.
    std::vector<char> buffer(maxBytes + 1);
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > maxBytes) {
        return Result::TooLarge;
    }
    // A file shorter than the buffer sets eof and fail, so only bad marks a real read error.
    if (in.bad()) {
        return Result::Failed;
    }
    text.assign(buffer.data(), got);
    return Result::Done;
}
