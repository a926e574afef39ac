# SPDX-License-Identifier: GPL-3.0-or-later
# The flags every target of ours shares, on one INTERFACE target. Included by the main build
# and by the stand-alone fuzz build, so both compile the same code the same way.
option(QUILLET_WERROR "Treat every compiler warning as an error" OFF)

add_library(quillet_warnings INTERFACE)
target_compile_options(quillet_warnings INTERFACE
  -Wall -Wextra -Wpedantic
  # Every arithmetic step is specified as its own rounding; a fused multiply-add
  # would silently skip one of them.
  -ffp-contract=off)
if(QUILLET_WERROR)
  target_compile_options(quillet_warnings INTERFACE -Werror)
endif()
target_compile_definitions(quillet_warnings INTERFACE QT_NO_CONTEXTLESS_CONNECT QT_NO_KEYWORDS)
