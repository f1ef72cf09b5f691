// glowtown: see app/README.md for the modes and the automation protocol.
#include "app/app.h"

int main(int argc, char** argv) { return app::Main(argc, argv); }
