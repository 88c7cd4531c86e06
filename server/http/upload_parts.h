#pragma once

// The picture files of a multipart request, checked before anything is stored: each must be a
// real picture (recognised from its bytes, whatever its name or declared type) and within the
// size limit. The client's file names are ignored.

#include "http/picture_store.h"

#include <httplib.h>

#include <string>
#include <string_view>
#include <vector>

namespace tamsel
{

struct PictureUpload {
    std::string_view bytes;
    PictureFormat format;
};

// The parts sent under `field` (and under `field` without its "[]"), in the order sent. Throws
// ApiError with the given status for a file that is too large or not a picture.
std::vector<PictureUpload> pictureParts(
    const httplib::Request &req, const std::string &field, std::size_t maxBytes, int refusalStatus);

// "10 Mo", "5 Mo"
std::string megabytes(std::size_t bytes);

} // namespace tamsel
