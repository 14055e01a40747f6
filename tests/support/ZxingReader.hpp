// zxing-cpp's reader under one name for its settings: zxing-cpp 2.2 renamed
// DecodeHints to ReaderOptions (and deprecated the old name); 1.4 has only
// DecodeHints. Texts come as UTF-8.
#pragma once

#define ZX_USE_UTF8 1
#include "ReadBarcode.h"

#if __has_include("ReaderOptions.h")
using ReaderOptions = ZXing::ReaderOptions;
#else
using ReaderOptions = ZXing::DecodeHints;
#endif
