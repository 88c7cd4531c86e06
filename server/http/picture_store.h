#pragma once

// Pictures uploaded by the shop (product pictures, the logo), kept as files under the storage
// directory and served back under "/storage/...".
//
// The client's file name is never used: the server recognises the picture format from the bytes
// themselves and names the file with 128 random bits and the matching extension, so no upload can
// choose where it lands or overwrite another file.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace tamsel
{

struct PictureFormat {
    std::string mediaType; // "image/jpeg"
    std::string extension; // "jpg"
};

// The picture format of the bytes, or nothing when they are not a JPEG, PNG, GIF or WebP picture.
std::optional<PictureFormat> sniffPicture(std::string_view bytes);

// The media type of a stored file name, or nothing when the name is not one the server made.
std::optional<std::string> storedMediaType(const std::string &fileName);

class PictureStore
{
public:
    explicit PictureStore(QString storageDir);

    // Folders: "products" and "logos".
    // Writes the bytes under a new name and returns that name; throws std::runtime_error on a
    // disk failure.
    std::string save(
        const std::string &folder, std::string_view bytes, const PictureFormat &format);
    void remove(const std::string &folder, const std::string &fileName);
    std::optional<QString> pathOf(const std::string &folder, const std::string &fileName) const;

    static std::string url(const std::string &folder, const std::string &fileName);

private:
    QString m_root;
};

} // namespace tamsel
