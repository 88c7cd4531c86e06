#pragma once

// Reading a list of records nested in an answer: absent or null gives an empty list; a value that
// is not a list, or an element that is not an object, refuses the whole answer like any other
// wrong type.

#include "core/json_read.h"

#include <QList>

namespace Records
{

// Every element of list, read with Record::fromJson in the server's order.
template <class Record> QList<Record> listOf(const JsonRead::Json &list, const char *what)
{
    if (!list.is_array())
        throw JsonReadError(
            std::string("Réponse illisible : \"") + what + "\" n'est pas une liste.");
    QList<Record> records;
    records.reserve(qsizetype(list.size()));
    for (const JsonRead::Json &element : list)
        records.append(Record::fromJson(JsonRead::requireObject(element, what)));
    return records;
}

// The list under key of object; empty when the key is absent or null.
template <class Record> QList<Record> listAt(const JsonRead::Json &object, const char *key)
{
    const JsonRead::Json *list = JsonRead::optList(object, key);
    return list ? listOf<Record>(*list, key) : QList<Record>();
}

} // namespace Records
