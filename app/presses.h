// Waiting for the one press a screen leaves on.
#pragma once

// Polls until a left press lands inside the box x left..right, y top..bottom
// (bounds inclusive); every other event is ignored. The screen must be fully
// shown: input made before the call is dropped.
void waitforpressin(int left, int top, int right, int bottom);
