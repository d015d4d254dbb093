#pragma once
// The server query's rules for where it sends.

#include <QHostAddress>

// A unicast address and a port other than 0: never the any address, a broadcast or a
// multicast group, whatever a list reply names.
bool IsQueryTarget(const QHostAddress& address, quint16 port);

// A list that keeps paging past this many datagrams is cut off there.
constexpr int kMaxServerListPages = 256;
