#pragma once

// Strict reading of the server's JSON answers into records. A key that is absent or null reads
// as empty; a key that holds a value of another type throws JsonReadError, so that the whole
// answer is refused rather than half read. Service functions catch it and report the answer
// as unreadable.

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>

class JsonReadError : public std::exception
{
public:
    explicit JsonReadError(std::string what)
        : m_what(std::move(what))
    {
    }
    const char *what() const noexcept override { return m_what.c_str(); }
    // The French description, as a failed list shows it.
    QString message() const { return QString::fromUtf8(m_what.c_str()); }

private:
    std::string m_what;
};

namespace JsonRead
{

using Json = nlohmann::json;

// Parses a response body; throws JsonReadError when it is not well-formed JSON.
Json parseBody(const QByteArray &body);

// Throws unless the value is a JSON object (records are read from objects only).
const Json &requireObject(const Json &value, const char *what = "enregistrement");

// Readers of one key of an object. Absent or null -> empty; another type -> JsonReadError.
// Integers must be JSON integers (5.0 is refused) that fit in 64 bits.
std::optional<qint64> optInt(const Json &object, const char *key);
std::optional<QString> optText(const Json &object, const char *key);
std::optional<bool> optBool(const Json &object, const char *key);
// Any JSON number, integer or not.
std::optional<double> optNumber(const Json &object, const char *key);
// The nested object or list itself, or null when absent or null.
const Json *optObject(const Json &object, const char *key);
const Json *optList(const Json &object, const char *key);

// Values inside a list are read the same way.
qint64 requireInt(const Json &value, const char *what);
QString requireText(const Json &value, const char *what);

// The text form of an amount as the server sent it: a string unchanged, an integer as its
// digits, a number with a fraction in the default number form (150.5, 150.0), absent or null
// as "null". Any other type throws.
QString amountText(const Json &object, const char *key);
QString amountText(const Json &value);

} // namespace JsonRead
