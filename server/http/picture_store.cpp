/*
 * Stores uploaded pictures as files in a "products" or "logos" subfolder under one root directory,
 * and maps stored names back to paths and media types. sniffPicture picks the format from the
 * leading bytes alone. save writes the bytes under a random name that ends in that format's
 * extension. pathOf and remove accept only a known folder and a name matching the pattern that
 * storedMediaType checks, so no other name is turned into a path. url builds the public address
 * that the static route serves.
 */
#include "http/picture_store.h"

#include "domain/access_token.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <regex>
#include <stdexcept>

namespace tamsel
{

namespace
{

bool startsWith(std::string_view bytes, std::string_view prefix)
{
    // substr stops at the end of the input, so input shorter than the prefix compares unequal
    // instead of throwing.
    return bytes.substr(0, prefix.size()) == prefix;
}

bool isKnownFolder(const std::string &folder)
{
    return folder == "products" || folder == "logos";
}

} // namespace

std::optional<PictureFormat> sniffPicture(std::string_view bytes)
{
    using namespace std::string_view_literals;
    if (startsWith(bytes, "\xFF\xD8\xFF"sv))
        return PictureFormat { "image/jpeg", "jpg" };
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n"sv))
        return PictureFormat { "image/png", "png" };
    if (startsWith(bytes, "GIF87a"sv) || startsWith(bytes, "GIF89a"sv))
        return PictureFormat { "image/gif", "gif" };
    // The length check comes first because substr(8, 4) throws std::out_of_range when there are
    // fewer than 8 bytes.
    if (bytes.size() >= 12 && startsWith(bytes, "RIFF"sv) && bytes.substr(8, 4) == "WEBP"sv)
        return PictureFormat { "image/webp", "webp" };
    return std::nullopt;
}

std::optional<std::string> storedMediaType(const std::string &fileName)
{
    // The regex is built once and anchored at both ends, so a name with a slash, a dot segment or
    // an upper-case hex digit does not match.
    static const std::regex pattern("^[0-9a-f]{32}\\.(jpg|png|gif|webp)$");
    std::smatch match;
    if (!std::regex_match(fileName, match, pattern))
        return std::nullopt;
    const std::string extension = match[1];
    if (extension == "jpg")
        return "image/jpeg";
    // Every other accepted extension is also its media subtype; for example "png" gives
    // "image/png".
    return "image/" + extension;
}

PictureStore::PictureStore(QString storageDir)
    : m_root(std::move(storageDir))
{
}

std::string PictureStore::save(
    const std::string &folder, std::string_view bytes, const PictureFormat &format)
{
    if (!isKnownFolder(folder))
        throw std::runtime_error("unknown picture folder " + folder);
    const QString dir = m_root + QLatin1Char('/') + QString::fromStdString(folder);
    // mkpath also succeeds when the directory already exists, so it can run on every save.
    if (!QDir().mkpath(dir))
        throw std::runtime_error("cannot create " + dir.toStdString());
    const std::string fileName = randomHex(16) + "." + format.extension;
    // QSaveFile writes to a temporary file and renames it only on commit, so a failed write leaves
    // nothing under the final name.
    QSaveFile file(dir + QLatin1Char('/') + QString::fromStdString(fileName));
    if (!file.open(QIODevice::WriteOnly)
        || file.write(bytes.data(), static_cast<qint64>(bytes.size()))
            != static_cast<qint64>(bytes.size())
        || !file.commit())
        throw std::runtime_error("cannot write picture " + file.fileName().toStdString());
    return fileName;
}

void PictureStore::remove(const std::string &folder, const std::string &fileName)
{
    // A name that pathOf rejects is ignored, and QFile::remove's result is not checked, so a
    // missing file is not an error.
    if (const std::optional<QString> path = pathOf(folder, fileName))
        QFile::remove(*path);
}

std::optional<QString> PictureStore::pathOf(
    const std::string &folder, const std::string &fileName) const
{
    if (!isKnownFolder(folder) || !storedMediaType(fileName))
        return std::nullopt;
    return m_root + QLatin1Char('/') + QString::fromStdString(folder) + QLatin1Char('/')
        + QString::fromStdString(fileName);
}

std::string PictureStore::url(const std::string &folder, const std::string &fileName)
{
    return "/storage/" + folder + "/" + fileName;
}

} // namespace tamsel
