// The GXR program.
#include "GXRPrograma.h"

int main(int argc, char **argv) { return ExecutaGXR(argc, argv); }
