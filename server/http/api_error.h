#pragma once

// The one error type that request handlers throw, and the one place that turns it into a status
// and a JSON body.
//
// Every error body carries the French text under "message" and under "error", because the client
// reads one or the other depending on the operation. Input errors (422) also carry "errors": a map
// of field → list of texts for most operations, or the text alone for the few operations whose
// client reads "errors" as a text. A refused token answers exactly {"message": "Unauthenticated."}.

#include <nlohmann/json.hpp>

#include <exception>
#include <string>

namespace tamsel
{

// How a route shapes its input errors: "errors" as a map of field → texts, "errors" as one text,
// or, for the operations whose client only shows the "message" of a 400, as a 400.
enum class ErrorsForm { FieldMap, Text, BadRequest };

class ApiError : public std::exception
{
public:
    ApiError(int status, std::string message, std::string field = {});

    static ApiError unauthenticated();
    static ApiError badRequest(std::string message);
    static ApiError forbidden(std::string message);
    static ApiError notFound(std::string message);
    static ApiError invalid(std::string field, std::string message);

    int status() const { return m_status; }
    bool bare() const { return m_bare; }
    const std::string &message() const { return m_message; }
    const std::string &field() const { return m_field; }
    const char *what() const noexcept override { return m_message.c_str(); }

private:
    int m_status;
    std::string m_message;
    std::string m_field;
    bool m_bare = false; // the body is {"message": …} alone
};

nlohmann::json errorBody(const ApiError &error, ErrorsForm form);

// Texts shared by several operations.
namespace texts
{
inline constexpr const char *kNotManager
    = "Cette opération est réservée au gestionnaire de la boutique.";
inline constexpr const char *kOtherShop = "Vous n'avez pas accès à cette boutique.";
inline constexpr const char *kInternal
    = "Une erreur interne est survenue sur le serveur. Réessayez dans un instant.";
inline constexpr const char *kBusy
    = "Le serveur est très occupé. Réessayez dans un instant, rien n'a été enregistré.";
} // namespace texts

} // namespace tamsel
