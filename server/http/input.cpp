/*
 * Reads request fields from multipart text parts, from query or form parameters, or from a JSON
 * object, into one JSON object. Typed getters then trim, check and scale each value, or throw a
 * 422 ApiError naming the field and quoting its French label. A prefix lets a nested object report
 * its fields as "prefix.key". For the getters, a missing key and a JSON null both mean absent.
 * Optional getters then return nothing and required ones throw "est obligatoire".
 */
#include "http/input.h"

#include "http/api_error.h"

namespace tamsel
{

namespace
{

std::string quoted(const std::string &label)
{
    return "Le champ « " + label + " »";
}

std::string trimmedText(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Counts code points by skipping UTF-8 continuation bytes, 10xxxxxx, so "é" is two bytes but one
// character.
std::size_t characterCount(const std::string &utf8)
{
    std::size_t count = 0;
    for (unsigned char c : utf8)
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

bool hasContentType(const httplib::Request &req, const char *type)
{
    // Matches anywhere in the header, so a parameter such as "; charset=utf-8" after the type does
    // not matter.
    return req.get_header_value("Content-Type").find(type) != std::string::npos;
}

} // namespace

bool isValidUtf8(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        // The lead byte sets how many continuation bytes follow. Continuation bytes used as leads,
        // 0xC0 and 0xC1, which only start overlong forms, and bytes above 0xF4 are all refused.
        if (c < 0x80)
            extra = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            extra = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3;
        else
            return false;
        // A sequence cut short by the end of the text is refused.
        if (extra > 0 && i + extra >= text.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
        }
        // Overlong three-byte forms and surrogates
        if (extra == 2) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            // E0 followed by 80–9F would be an overlong form, and ED followed by A0–BF would
            // encode U+D800–U+DFFF.
            if ((c == 0xE0 && next < 0xA0) || (c == 0xED && next > 0x9F))
                return false;
        }
        if (extra == 3) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            // F0 followed by a byte below 0x90 would be overlong, and F4 followed by one above
            // 0x8F would go past U+10FFFF.
            if ((c == 0xF0 && next < 0x90) || (c == 0xF4 && next > 0x8F))
                return false;
        }
        i += extra + 1;
    }
    return true;
}

Input::Input(nlohmann::json values, std::string prefix)
    : m_values(std::move(values))
    , m_prefix(std::move(prefix))
{
}

Input Input::body(const httplib::Request &req)
{
    // Only parts without a filename become fields, and for a repeated key the first part met is
    // kept. File parts are not copied.
    if (req.is_multipart_form_data()) {
        nlohmann::json values = nlohmann::json::object();
        for (const auto &[key, part] : req.files) {
            if (part.filename.empty() && !values.contains(key))
                values[key] = part.content;
        }
        return Input(std::move(values));
    }
    // An empty body is read as parameters as well, so a request with no body reads its query
    // string.
    if (hasContentType(req, "application/x-www-form-urlencoded") || req.body.empty())
        return query(req); // httplib has parsed the form fields into the parameters
    {
        // Parsing without exceptions yields a discarded value on bad JSON, which becomes a 400.
        // Valid JSON that is not an object, such as an array, is refused as well.
        nlohmann::json parsed = nlohmann::json::parse(req.body, nullptr, false);
        if (parsed.is_discarded())
            throw ApiError::badRequest(
                "Le contenu de la requête n'est pas un JSON valide. Vérifiez les informations "
                "envoyées.");
        if (!parsed.is_object())
            throw ApiError::badRequest("Le contenu de la requête doit être un objet JSON.");
        return Input(std::move(parsed));
    }
}

Input Input::query(const httplib::Request &req)
{
    nlohmann::json values = nlohmann::json::object();
    // The first value of a repeated parameter wins. All values stay strings, and the getters
    // accept numbers written as text.
    for (const auto &[key, value] : req.params) {
        if (!values.contains(key))
            values[key] = value;
    }
    return Input(std::move(values));
}

Input Input::object(const nlohmann::json &value, std::string prefix)
{
    return Input(value, std::move(prefix));
}

std::string Input::name(const std::string &key) const
{
    // For example, key "price" under prefix "items" is reported as "items.price".
    return m_prefix.empty() ? key : m_prefix + "." + key;
}

bool Input::has(const std::string &key) const
{
    const auto it = m_values.find(key);
    // A key holding JSON null counts as absent, the same as a missing key.
    return it != m_values.end() && !it->is_null();
}

const nlohmann::json *Input::raw(const std::string &key) const
{
    const auto it = m_values.find(key);
    // Unlike has(), this returns a pointer even to a null value, and nullptr only when the key is
    // missing.
    return it == m_values.end() ? nullptr : &*it;
}

std::optional<std::string> Input::optText(
    const std::string &key, const std::string &label, std::size_t maxChars) const
{
    if (!has(key))
        return std::nullopt;
    const nlohmann::json &value = m_values.at(key);
    // Numbers and booleans are refused rather than turned into text.
    if (!value.is_string())
        throw ApiError::invalid(name(key), quoted(label) + " doit être un texte.");
    const std::string &text = value.get_ref<const std::string &>();
    // Embedded zero bytes are refused along with invalid UTF-8.
    if (!isValidUtf8(text) || text.find('\0') != std::string::npos)
        throw ApiError::invalid(name(key), quoted(label) + " contient des caractères invalides.");
    // The length limit is checked after trimming and counts characters, not bytes.
    std::string trimmed = trimmedText(text);
    if (characterCount(trimmed) > maxChars)
        throw ApiError::invalid(name(key),
            quoted(label) + " ne doit pas dépasser " + std::to_string(maxChars) + " caractères.");
    return trimmed;
}

std::string Input::requiredText(
    const std::string &key, const std::string &label, std::size_t maxChars) const
{
    std::optional<std::string> text = optText(key, label, maxChars);
    // A text that is empty after trimming counts as missing.
    if (!text || text->empty())
        throw ApiError::invalid(name(key), quoted(label) + " est obligatoire.");
    return *text;
}

std::optional<std::int64_t> Input::optInteger(
    const std::string &key, const std::string &label) const
{
    if (!has(key))
        return std::nullopt;
    const nlohmann::json &value = m_values.at(key);
    const std::string message = quoted(label) + " doit être un nombre entier.";
    // Accepts JSON integers, whole floats such as 3.0, and strings such as " 42 ", "+5" or "-7".
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // A float is accepted only when it has no fractional part and lies strictly between -10^15
        // and 10^15.
        if (d == static_cast<double>(static_cast<std::int64_t>(d)) && d > -1e15 && d < 1e15)
            return static_cast<std::int64_t>(d);
        throw ApiError::invalid(name(key), message);
    }
    if (value.is_string()) {
        const std::string text = trimmedText(value.get<std::string>());
        const std::optional<std::int64_t> parsed = parseScaled(text, 0);
        // parseScaled with 0 decimals would round "3.6" to 4, so any point in the text is refused
        // outright, even in "3.0".
        if (!parsed || text.find('.') != std::string::npos)
            throw ApiError::invalid(name(key), message);
        return parsed;
    }
    throw ApiError::invalid(name(key), message);
}

std::int64_t Input::requiredId(const std::string &key, const std::string &label) const
{
    const std::optional<std::int64_t> id = optInteger(key, label);
    if (!id)
        throw ApiError::invalid(name(key), quoted(label) + " est obligatoire.");
    // Zero and negative ids are refused, since an absent key already throws above.
    if (*id <= 0)
        throw ApiError::invalid(name(key), quoted(label) + " doit être un identifiant valide.");
    return *id;
}

std::optional<std::int64_t> Input::scaled(
    const std::string &key, const std::string &label, int decimals, const char *kindMessage) const
{
    if (!has(key))
        return std::nullopt;
    const nlohmann::json &value = m_values.at(key);
    std::optional<std::int64_t> parsed;
    // JSON numbers go through a double, while strings are parsed exactly as decimals. Booleans,
    // arrays and objects leave parsed empty and throw with kindMessage.
    if (value.is_number())
        parsed = scaledFromDouble(value.get<double>(), decimals);
    else if (value.is_string())
        parsed = parseScaled(value.get<std::string>(), decimals);
    if (!parsed)
        throw ApiError::invalid(name(key), quoted(label) + kindMessage);
    return parsed;
}

std::optional<Cents> Input::optAmount(const std::string &key, const std::string &label) const
{
    const std::optional<Cents> cents = scaled(key, label, 2, " doit être un montant valide.");
    if (!cents)
        return std::nullopt;
    // Zero passes. The bound is checked after rounding to centimes, so "1000000000.004" gives
    // exactly kMaxCents and is accepted.
    if (*cents < 0)
        throw ApiError::invalid(name(key), quoted(label) + " ne peut pas être négatif.");
    if (*cents > kMaxCents)
        throw ApiError::invalid(name(key), quoted(label) + " est trop élevé.");
    return cents;
}

Cents Input::requiredAmount(const std::string &key, const std::string &label) const
{
    const std::optional<Cents> cents = optAmount(key, label);
    if (!cents)
        throw ApiError::invalid(name(key), quoted(label) + " est obligatoire.");
    return *cents;
}

Milli Input::requiredQuantity(const std::string &key, const std::string &label) const
{
    const std::optional<Milli> milli = scaled(key, label, 3, " doit être une quantité valide.");
    if (!milli)
        throw ApiError::invalid(name(key), quoted(label) + " est obligatoire.");
    // A quantity must be strictly positive, and "0.0004" rounds to 0 thousandths and is refused.
    if (*milli <= 0)
        throw ApiError::invalid(name(key), quoted(label) + " doit être supérieure à zéro.");
    if (*milli > kMaxMilli)
        throw ApiError::invalid(name(key), quoted(label) + " est trop élevée.");
    return *milli;
}

const nlohmann::json &Input::requiredObjectList(
    const std::string &key, const std::string &label, std::size_t maxItems) const
{
    const nlohmann::json *value = raw(key);
    // Uses raw() and tests for null itself, so a null list is reported as missing.
    if (value == nullptr || value->is_null())
        throw ApiError::invalid(name(key), quoted(label) + " est obligatoire.");
    if (!value->is_array())
        throw ApiError::invalid(name(key), quoted(label) + " doit être une liste.");
    if (value->empty())
        throw ApiError::invalid(name(key), quoted(label) + " ne peut pas être vide.");
    if (value->size() > maxItems)
        throw ApiError::invalid(name(key), quoted(label) + " compte trop d'éléments.");
    // Only the shape is checked here: each item must be an object, but its fields are not read.
    for (const nlohmann::json &item : *value) {
        if (!item.is_object())
            throw ApiError::invalid(name(key), quoted(label) + " doit contenir des objets.");
    }
    return *value;
}

} // namespace tamsel
