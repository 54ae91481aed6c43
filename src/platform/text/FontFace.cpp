/*
 * Holds the bytes of a font file for as long as fonts read from them. Load tries a read-only
 * mapping first and falls back to reading the file into a vector; each way has its own
 * constructor, and both leave _Bytes and _Size describing the data, so Open need not know which
 * was used.
 */
#include "platform/text/FontFace.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <utility>

namespace {
// The file mapped read-only, or null.
void* MapFile(const std::string& path, size_t& size) {
    // The descriptor is not inherited by programs the process may execute.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    void* mapping = nullptr;
    // An empty file cannot be mapped, and Open passes the size on as an int, hence the upper
    // limit.
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && info.st_size <= INT_MAX) {
        size = static_cast<size_t>(info.st_size);
        mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        // mmap reports failure with MAP_FAILED, which is not null.
        if (mapping == MAP_FAILED) {
            mapping = nullptr;
        }
    }
    ::close(fd);  // the mapping stays valid
    return mapping;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& data) {
    // Opened at the end, so that tellg gives the size; the position is reset before reading.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return false;
    }
    const std::streamoff size = file.tellg();
    if (size <= 0 || size > INT_MAX) {
        return false;
    }
    data.resize(static_cast<size_t>(size));
    file.seekg(0);
    // A short read sets the stream's fail state and so returns false.
    return static_cast<bool>(file.read(reinterpret_cast<char*>(data.data()), size));
}
}  // namespace

// _Bytes points into _Data, so _Data must be declared, and therefore initialised, before it.
FontFace::FontFace(Key, FaceSource source, std::vector<unsigned char> data)
    : _Source(std::move(source)),
      _Data(std::move(data)),
      _Bytes(_Data.data()),
      _Size(_Data.size()) {}

// Takes over the mapping; the destructor unmaps it.
FontFace::FontFace(Key, FaceSource source, void* mapping, size_t size)
    : _Source(std::move(source)),
      _Mapping(mapping),
      _MappedSize(size),
      _Bytes(static_cast<const unsigned char*>(mapping)),
      _Size(size) {}

FontFace::~FontFace() {
    if (_Mapping) {
        ::munmap(_Mapping, _MappedSize);
    }
}

std::shared_ptr<const FontFace> FontFace::Load(const FaceSource& source) {
    // Faces are shared by every font opened from them, never copied.
    size_t size = 0;
    if (void* mapping = MapFile(source.path, size)) {
        return std::make_shared<const FontFace>(Key{}, source, mapping, size);
    }
    std::vector<unsigned char> data;
    if (!ReadFile(source.path, data)) {
        return nullptr;
    }
    return std::make_shared<const FontFace>(Key{}, source, std::move(data));
}

TTF_Font* FontFace::Open(int pixelSize) const {
    // SDL reads directly from these bytes without copying them, which is why FontLibrary's closer
    // holds on to the face.
    SDL_RWops* stream = SDL_RWFromConstMem(_Bytes, static_cast<int>(_Size));
    if (stream == nullptr) {
        return nullptr;
    }
    // freesrc = 1: the font closes the stream, also when opening fails.
    return TTF_OpenFontIndexRW(stream, 1, pixelSize, _Source.index);
}
