#pragma once

// What the customer list gives back in its choosing mode: a customer of the list (with its id)
// or a new customer typed in the add sheet (no id; the server creates the customer when it
// records the sale that names it).

#include <QString>

#include <optional>

struct ClientChoice {
    std::optional<qint64> clientId; // absent for a typed customer
    std::optional<QString> clientName; // absent only for a listed customer without name
    std::optional<QString> clientPhone; // a typed customer's may be the empty text

    friend bool operator==(const ClientChoice &, const ClientChoice &) = default;
};
