#pragma once
// Shared checks of the dialogs' numeric boxes and option-button groups (as arrays of flags; the Qt
// side maps its button groups onto these).
#include <string>
#include <string_view>
#include <vector>

namespace tesk {

// True when the trimmed text is not blank and its leading number lies in [minimum, maximum].
// Otherwise shows one message under RangeErrorTitle (stop icon) and returns false:
// "<field>: Blank field not allowed" or "<field>: Value '<text>' is outside input range" CR LF
// "Valid range is: <min>-<max>". A non-empty field name gets ": " appended in the caller's
// variable.
bool CheckRange(std::string_view text, double minimum, double maximum, std::string& fieldName);
bool CheckRange(std::string_view text, double minimum, double maximum,
                const std::string& fieldName = "");

// A number a person typed into a box: passes when the trimmed text is blank (the range checks
// speak about blanks) or wholly a number once its blanks are dropped (ParseTypedNumber). Otherwise
// shows "<field>: Value '<text>' is not a number", with CR LF "Use a point (.) as decimal
// separator" when the text holds a comma, under InvalidCharTitle (stop icon) and returns false.
// Files, imports and the settings file read numbers leniently instead (ParseLeadingNumber).
bool CheckTypedNumber(std::string_view text, const std::string& fieldName);

// Index of the last set member (members are numbered from `lowerBound`); lowerBound when none is.
int GetArrayIndex(const std::vector<bool>& group, int lowerBound = 0);
// Clears every member, then sets member `index`. An index outside the group shows
// "Internal Error: SetArrayIndex. Check input/form data." and leaves every member cleared.
// Returns false in that case.
bool SetArrayIndex(std::vector<bool>& group, int index, int lowerBound = 0);

// Key filter of the numeric boxes: returns the character code when the box's text with that
// character appended reads as a number, or when it is backspace (8), tab (9) or 12; otherwise 0
// (the key is dropped).
int NumericKeyFilter(int keyCode, std::string_view boxText);

}  // namespace tesk
