#pragma once

// Reading the records a 200 answer must carry. A key that is absent or null leaves the call
// without its result, so it refuses the answer like a value of the wrong type: the user then sees
// the connection text instead of a success with nothing in it.

#include "core/json_read.h"
#include "models/record_list.h"

#include <QList>

#include <string>

namespace AnswerFields
{

inline const JsonRead::Json &required(const JsonRead::Json *value, const char *key)
{
    if (!value)
        throw JsonReadError(std::string("Réponse illisible : \"") + key + "\" manque.");
    return *value;
}

// The record under key of the answer's object.
template <class Record> Record recordAt(const JsonRead::Json &body, const char *key)
{
    return Record::fromJson(required(JsonRead::optObject(body, key), key));
}

// The records of the list under key of the answer's object, in the server's order.
template <class Record> QList<Record> listAt(const JsonRead::Json &body, const char *key)
{
    return Records::listOf<Record>(required(JsonRead::optList(body, key), key), key);
}

} // namespace AnswerFields
