// The WQM program.
#include "WQMPrograma.h"

int main(int argc, char **argv) { return ExecutaWQM(argc, argv); }
