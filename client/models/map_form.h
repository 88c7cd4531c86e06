#pragma once

// Writing records out in their map forms (toJson). Keys keep the order in which they are set,
// and an absent value is written as JSON null.

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace MapForm
{

using Map = nlohmann::ordered_json;

inline Map value(const QString &text)
{
    return text.toStdString();
}

inline Map value(const std::optional<QString> &text)
{
    return text ? value(*text) : Map(nullptr);
}

inline Map value(const std::optional<qint64> &number)
{
    return number ? Map(*number) : Map(nullptr);
}

// A nested record: its own map form, or null when there is none.
template <class Record>
requires requires(const Record &record)
{
    record.toJson();
}
Map value(const std::optional<Record> &record)
{
    return record ? record->toJson() : Map(nullptr);
}

template <class Record> Map list(const QList<Record> &records)
{
    Map result = Map::array();
    for (const Record &record : records)
        result.push_back(record.toJson());
    return result;
}

} // namespace MapForm
