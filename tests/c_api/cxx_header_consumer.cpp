// Includes the C++ header alone, for the check of the language standards it
// accepts.
#include <kvpropst.hpp>
