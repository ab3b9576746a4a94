// The system calls of a table write that can fail, as steps. The game runs
// each call as it is. A test build compiles replacefile.cpp once more with
// LETRIVO_WRITE_STEP_SEAM, so that each step runs through runwritestep,
// which only the test build provides, to fail a chosen step as the system
// would or to kill the game there; the game has no such seam.
#pragma once

// The steps in the order they run. A failed folder sync, after the rename,
// is not reported: the file is whole either way.
enum class writestep {
  opentemp,
  write,
  fsync,
  close,
  rename,
  syncfolder,
  // writing in place
  openfile,
  overwrite,
  truncate,
  fsyncfile,
};

// With the seam: runs action(context) as step and returns what it returns,
// -1 with errno for a failure.
int runwritestep(writestep step, int (*action)(void*), void* context);
