// "Бесконечный цикл", TForm5: the automatic run reached its step limit.
#include "error_window_layout.h"

namespace wblayout {

const Window& EndlessLoopWindowLayout() {
    static constexpr ErrorLines lines =
        ErrorWindowLines({202, 103}, 19, "Бесконечный цикл", 24, 32, 185);
    static constexpr Window window = ErrorWindow("TForm5", lines);
    return window;
}

} // namespace wblayout
