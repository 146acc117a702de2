// Text from outside the program (file names, lines of input) made safe to print in a message:
// a newline cannot split the message and no control sequence reaches the terminal.
#pragma once

#include <string>

// Text with every byte that is not printable ASCII written as \xNN.
std::string Escaped(const std::string& Text);
