#pragma once
// Whole numbers typed by the user: one strict reading and one refusal text, shared by every
// form and dialog so that "abc", "1o0" or "" are never taken as 0 or as their first digits.
#include "platform/base/CString.h"

#include <cstdint>

namespace plat {

// The typed text as an integer in low..high. Blanks around the number are ignored; a minus
// sign is taken only when low is negative, a plus sign never; anything else after the digits
// refuses the text. value is set only when the text is taken.
bool ParseIntInRange(const CString& text, int low, int high, int& value);

// The program's refusal of a number: "Please enter an integer between <low> and <high>."
CString IntegerRangeText(int low, int high);

// Every refusal of a typed value is counted here (the form shelf's and a view's own): a value
// taken before a command that led to a refusal stops the command.
void NoteRefusal();
int RefusalCount();

} // namespace plat

namespace plat {
// Digits only (blanks around them ignored), 0..4294967295.
bool ParseUnsigned32(const CString& text, uint32_t& value);
} // namespace plat
