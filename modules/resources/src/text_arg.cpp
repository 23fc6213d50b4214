#include "resources/text_arg.h"

#include "resources/double_text.h"

TextArg::TextArg(double value) : text_(doubleToText(value)) {}
