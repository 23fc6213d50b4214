#pragma once

#include <string>
#include <vector>

namespace runner {

// The program's arguments for the application: without the program path, each as UTF-8. An
// argument that is not valid UTF-8 becomes the empty text.
std::vector<std::string> entryArguments(int argc, char** argv);

}  // namespace runner
