#pragma once

// Time stamps as stored and as answered.
//
// The database keeps UTC texts "yyyy-MM-dd HH:mm:ss", which sort like the instants they name.
// Answers give the server's local time with its offset ("2026-03-05T15:30:00+01:00"): the client
// shows the wall-clock time it reads, and that is the shop's time, since the server runs in the
// shop.

#include <QDate>
#include <QDateTime>

#include <string>

namespace tamsel
{

std::string storedTime(const QDateTime &when);
std::string clientTime(const std::string &stored);
QDateTime fromStoredTime(const std::string &stored);

// The stored form of the first instant of a local day, and of the first instant after it.
std::string localDayStart(const QDate &day);
std::string localDayEnd(const QDate &day);

} // namespace tamsel
