#pragma once

#include <QtCore/qglobal.h>

// Hidden visibility is the default for the library; only what is marked here is exported.
#if defined(TESSAL_BUILD_LIBRARY)
#define TESSAL_EXPORT Q_DECL_EXPORT
#else
#define TESSAL_EXPORT Q_DECL_IMPORT
#endif
