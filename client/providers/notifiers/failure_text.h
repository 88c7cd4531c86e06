#pragma once

// The text a state holder keeps for a failure raised while it loads (the service functions
// report their own failures as texts; only the page of transactions raises).

#include <QString>

#include <exception>

// A refused status of a raising call: "Exception: " followed by its text ("Exception:
// Autorisation requière"); an answer of the wrong form: the reader's description; a failed
// connection: the network layer's own description; anything else: its what() text.
QString failureText(std::exception_ptr failure);
