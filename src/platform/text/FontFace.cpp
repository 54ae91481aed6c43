#include "platform/text/FontFace.h"

#include <fstream>
#include <utility>

FontFace::FontFace(Key, FaceSource source, std::vector<unsigned char> data)
    : _Source(std::move(source)), _Data(std::move(data)) {}

std::shared_ptr<const FontFace> FontFace::Load(const FaceSource& source) {
    std::ifstream file(source.path, std::ios::binary | std::ios::ate);
    if (!file) {
        return nullptr;
    }
    const std::streamoff size = file.tellg();
    if (size <= 0) {
        return nullptr;
    }
    std::vector<unsigned char> data(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(data.data()), size)) {
        return nullptr;
    }
    // Faces are shared by every font opened from them, never copied.
    return std::make_shared<const FontFace>(Key{}, source, std::move(data));
}

TTF_Font* FontFace::Open(int pixelSize) const {
    SDL_RWops* stream = SDL_RWFromConstMem(_Data.data(), static_cast<int>(_Data.size()));
    if (stream == nullptr) {
        return nullptr;
    }
    // freesrc = 1: the font closes the stream, also when opening fails.
    return TTF_OpenFontIndexRW(stream, 1, pixelSize, _Source.index);
}
