#pragma once

// The animated title banner, imprinted into the background for good.
void design();
