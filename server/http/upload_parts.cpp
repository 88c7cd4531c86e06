/*
 * Collects a multipart request's picture parts under one field name, with or without a trailing
 * "[]", and checks each part's size and format before returning any of them, so one bad part
 * refuses the whole upload.
 */
#include "http/upload_parts.h"

#include "http/api_error.h"

namespace tamsel
{

std::string megabytes(std::size_t bytes)
{
    // Integer division rounds down: 10485760 bytes gives "10 Mo", and 1.5 MiB gives "1 Mo".
    return std::to_string(bytes / (1024 * 1024)) + " Mo";
}

std::vector<PictureUpload> pictureParts(
    const httplib::Request &req, const std::string &field, std::size_t maxBytes, int refusalStatus)
{
    std::string bare = field;
    // "media[]" becomes "media"; a field named just "[]" stays as it is, because the size must
    // exceed 2.
    if (bare.size() > 2 && bare.compare(bare.size() - 2, 2, "[]") == 0)
        bare.resize(bare.size() - 2);

    std::vector<const httplib::MultipartFormData *> parts;
    for (const auto &[name, part] : req.files) {
        // Parts without a file name, such as plain form fields sent under the same name, are
        // skipped.
        if ((name == field || name == bare) && !part.filename.empty())
            parts.push_back(&part);
    }
    // The multimap keeps equal keys in insertion order, but "media" and "media[]" may mix.
    std::vector<PictureUpload> uploads;
    for (const httplib::MultipartFormData *part : parts) {
        if (part->content.size() > maxBytes)
            throw ApiError(refusalStatus,
                "Une image dépasse la taille maximale de " + megabytes(maxBytes) + ".");
        const std::optional<PictureFormat> format = sniffPicture(part->content);
        if (!format)
            throw ApiError(refusalStatus,
                "Le fichier envoyé n'est pas une image reconnue "
                "(JPEG, PNG, GIF ou WebP).");
        // bytes views the part's content inside req, so each upload is valid only while the
        // request lives.
        uploads.push_back(PictureUpload { part->content, *format });
    }
    return uploads;
}

} // namespace tamsel
