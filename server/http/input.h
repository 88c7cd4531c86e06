#pragma once

// Reading request fields with their types checked.
//
// A body may come as JSON, as a form or as multipart fields: each is turned into one JSON object
// (form values become texts), so every handler reads its fields the same way. Identifiers,
// amounts and quantities are accepted as JSON numbers or as decimal texts, since the client sends
// both. Every refusal throws ApiError 422 naming the field, in French.

#include "domain/money.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace tamsel
{

class Input
{
public:
    // The request body, by its content type; malformed JSON, or JSON that is not an object,
    // gives 400.
    static Input body(const httplib::Request &req);
    // The query parameters.
    static Input query(const httplib::Request &req);
    // A nested object (a line of a sale), whose field names get the given prefix in errors.
    static Input object(const nlohmann::json &value, std::string prefix);

    bool has(const std::string &key) const; // present and not null
    const nlohmann::json *raw(const std::string &key) const;

    // Texts are trimmed; an empty text counts as absent for the required variants.
    std::string requiredText(
        const std::string &key, const std::string &label, std::size_t maxChars = 255) const;
    std::optional<std::string> optText(
        const std::string &key, const std::string &label, std::size_t maxChars = 255) const;

    std::int64_t requiredId(const std::string &key, const std::string &label) const;
    std::optional<std::int64_t> optInteger(const std::string &key, const std::string &label) const;

    // Non-negative amounts in centimes.
    Cents requiredAmount(const std::string &key, const std::string &label) const;
    std::optional<Cents> optAmount(const std::string &key, const std::string &label) const;

    // A strictly positive quantity in thousandths.
    Milli requiredQuantity(const std::string &key, const std::string &label) const;

    // A list of objects, required and not empty.
    const nlohmann::json &requiredObjectList(
        const std::string &key, const std::string &label, std::size_t maxItems) const;

private:
    explicit Input(nlohmann::json values, std::string prefix = {});
    std::string name(const std::string &key) const;
    std::optional<std::int64_t> scaled(const std::string &key, const std::string &label,
        int decimals, const char *kindMessage) const;

    nlohmann::json m_values;
    std::string m_prefix;
};

// True when the text is valid UTF-8 (form fields arrive as raw bytes).
bool isValidUtf8(const std::string &text);

} // namespace tamsel
