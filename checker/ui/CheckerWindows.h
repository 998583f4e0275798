#pragma once
// Installs the file checker's services in the program: the map repository client (for the map
// code too), the frame's missing-file commands, and the progress windows of scans and
// downloads.
void InstallFileChecker();
