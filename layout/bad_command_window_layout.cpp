// "неверная команда", TForm6: an MO value without a microoperation.
#include "error_window_layout.h"

namespace wblayout {

const Window& BadCommandWindowLayout() {
    static constexpr ErrorLines lines =
        ErrorWindowLines({227, 97}, 24, "неверная команда", 32, 40, 209);
    static constexpr Window window = ErrorWindow("TForm6", lines);
    return window;
}

} // namespace wblayout
