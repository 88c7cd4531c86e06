#pragma once

// A business rule that refuses an operation (an unknown record of the shop, an amount beyond what
// remains, a second cancellation…). The HTTP layer answers 404 for NotFound and 422 for Invalid,
// with the French text.

#include <stdexcept>
#include <string>

namespace tamsel
{

class RuleError : public std::runtime_error
{
public:
    enum class Kind { NotFound, Invalid };

    RuleError(Kind kind, std::string field, const std::string &message)
        : std::runtime_error(message)
        , m_kind(kind)
        , m_field(std::move(field))
    {
    }

    static RuleError notFound(const std::string &message)
    {
        return { Kind::NotFound, {}, message };
    }
    static RuleError invalid(std::string field, const std::string &message)
    {
        return { Kind::Invalid, std::move(field), message };
    }

    Kind kind() const { return m_kind; }
    const std::string &field() const { return m_field; }

private:
    Kind m_kind;
    std::string m_field;
};

} // namespace tamsel
