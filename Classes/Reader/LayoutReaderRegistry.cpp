#include "Reader/LayoutReaderRegistry.h"

void registAllLayoutReaders() {
    // No game class is built from a layout yet; each reader joins here with its class.
}
