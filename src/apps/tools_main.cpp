/*
 * Hands the command line, without the program's name, to RunTool.
 */
#include "tools/tool_command.h"

int main(int argc, char** argv) {
  return vorrak::RunTool({argv + 1, argv + argc});
}
