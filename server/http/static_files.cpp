/*
 * Registers the public GET route that serves a stored picture. The folder and the name come from
 * the pattern's captures; storedMediaType and pathOf must both accept them before the file is read
 * whole and sent with its media type.
 */
#include "http/static_files.h"

#include <QFile>

namespace tamsel
{

void registerStaticFiles(Router &router)
{
    router.get(R"(/storage/(products|logos)/([^/]+))", Access::Public, [](RequestContext &ctx) {
        const std::string folder = ctx.req.matches[1].str();
        const std::string name = ctx.req.matches[2].str();
        const std::optional<std::string> mediaType = storedMediaType(name);
        const std::optional<QString> path = ctx.app.pictures.pathOf(folder, name);
        // An empty path makes open fail, so a rejected name ends in the same not-found answer as a
        // missing file.
        QFile file(path.value_or(QString()));
        if (!mediaType || !path || !file.open(QIODevice::ReadOnly))
            throw ApiError::notFound("Image introuvable.");
        const QByteArray bytes = file.readAll();
        // Year-long immutable caching holds because save always writes a new random name and never
        // rewrites an existing file.
        ctx.res.set_header("Cache-Control", "public, max-age=31536000, immutable");
        ctx.replyRaw(
            std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())), *mediaType);
    });
}

} // namespace tamsel
