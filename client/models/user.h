#pragma once

// The signed-in person, as GET /api/user and the sign-in answer describe him or her.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

struct User {
    std::optional<qint64> id; // stored under "userId" at sign-in
    std::optional<QString> username;
    std::optional<QString> email;
    std::optional<QString> telephone;
    std::optional<QString> name; // full name, the home screen's title
    std::optional<QString> image;

    // Throws JsonReadError when a key holds a value of the wrong type.
    static User fromJson(const nlohmann::json &json);

    // The same user with a new name and/or telephone (the account screen's edits); a value that
    // is not given keeps the current one.
    User copyWith(std::optional<QString> fullName = std::nullopt,
        std::optional<QString> phoneNumber = std::nullopt) const;

    friend bool operator==(const User &, const User &) = default;
};
