/*
 * Strict readers of server JSON. Each opt reader finds its key through present(), which requires
 * an object and treats an absent key and null alike, then checks the type. A wrong type goes to
 * refuse(), which throws JsonReadError. requireInt and requireText run the same checks on bare
 * list values, and amountText turns any scalar amount into text.
 */
#include "core/json_read.h"

#include "core/text_forms.h"

#include <limits>

namespace JsonRead
{

namespace
{

[[noreturn]] void refuse(const char *key, const char *expected)
{
    // For the key "total" and "un entier", the message reads: Réponse illisible : "total" n'est
    // pas un entier.
    throw JsonReadError(
        std::string("Réponse illisible : \"") + key + "\" n'est pas " + expected + ".");
}

// The value under the key, or null when the key is absent or holds JSON null.
const Json *present(const Json &object, const char *key)
{
    requireObject(object);
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

qint64 integerOf(const Json &value, const char *what)
{
    // A float such as 5.0 is not number_integer, so it falls through to the refusal below.
    if (value.is_number_integer()) {
        // A value such as 2^63 is stored unsigned and exceeds qint64's maximum, so it is refused
        // instead of wrapping to a negative number.
        if (value.is_number_unsigned()
            && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()))
            refuse(what, "un entier utilisable");
        return value.get<qint64>();
    }
    refuse(what, "un entier");
}

QString textOf(const Json &value, const char *what)
{
    if (!value.is_string())
        refuse(what, "un texte");
    return QString::fromStdString(value.get_ref<const std::string &>());
}

} // namespace

Json parseBody(const QByteArray &body)
{
    // With no callback and exceptions turned off, malformed input gives a discarded value, not a
    // parse exception, so the only error thrown is JsonReadError.
    Json result = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (result.is_discarded())
        throw JsonReadError("Réponse illisible : le texte reçu n'est pas du JSON.");
    return result;
}

const Json &requireObject(const Json &value, const char *what)
{
    if (!value.is_object())
        refuse(what, "un objet");
    return value;
}

std::optional<qint64> optInt(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (!value)
        return std::nullopt;
    return integerOf(*value, key);
}

std::optional<QString> optText(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (!value)
        return std::nullopt;
    return textOf(*value, key);
}

std::optional<bool> optBool(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        refuse(key, "un booléen");
    return value->get<bool>();
}

std::optional<double> optNumber(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        refuse(key, "un nombre");
    return value->get<double>();
}

const Json *optObject(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    // An absent or null key returns nullptr without an error; only a present value of another type
    // throws.
    if (value && !value->is_object())
        refuse(key, "un objet");
    return value;
}

const Json *optList(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (value && !value->is_array())
        refuse(key, "une liste");
    return value;
}

qint64 requireInt(const Json &value, const char *what)
{
    return integerOf(value, what);
}

QString requireText(const Json &value, const char *what)
{
    return textOf(value, what);
}

QString amountText(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    // An absent key gives "null", the same text as a JSON null.
    return value ? amountText(*value) : QStringLiteral("null");
}

QString amountText(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
        return QStringLiteral("null");
    case Json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string &>());
    case Json::value_t::number_integer:
        return QString::number(value.get<qint64>());
    case Json::value_t::number_unsigned:
        // Unsigned values may exceed qint64, so they are printed as quint64 to keep every digit.
        return QString::number(value.get<quint64>());
    case Json::value_t::number_float:
        return TextForms::numberText(value.get<double>());
    default:
        // Booleans, objects and arrays end here; refuse never returns, so no return is needed
        // after the switch.
        refuse("montant", "un texte ou un nombre");
    }
}

} // namespace JsonRead
