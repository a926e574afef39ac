# SPDX-License-Identifier: GPL-3.0-or-later
# Two precompiled headers for the whole build, each compiled once and reused by every target of
# ours (target_precompile_headers REUSE_FROM): QtCorePch.h for the window-free libraries and
# QtGuiPch.h for everything that paints, shows windows or tests. Qt's headers are most of what a
# translation unit of ours parses, so this is most of what the build saves.
#
# A reused header is only valid in a unit compiled with the same flags and no conflicting macro.
# Every target of ours gets the same flags (quillet_warnings, the build type's, the sanitizers');
# the producers take Qt's include folders and Qt Core's definitions and nothing else, so that the
# QT_<MODULE>_LIB macros that each target adds for the modules it links, and the definitions a
# test adds for itself, are macros the header never looks at. (QtTest's headers do look at them,
# so they stay out.)
option(QUILLET_PCH "Compile Qt's headers once into shared precompiled headers" ON)

set(_quillet_pch_folder ${CMAKE_CURRENT_LIST_DIR}/pch)

function(_quillet_pch_producer name header)
  add_library(${name} OBJECT ${_quillet_pch_folder}/PchProducer.cpp)
  target_link_libraries(${name} PRIVATE Qt6::Core quillet_warnings)
  foreach(module IN LISTS ARGN)
    target_include_directories(${name} SYSTEM PRIVATE
                               $<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_precompile_headers(${name} PRIVATE ${_quillet_pch_folder}/${header})
endfunction()

if(QUILLET_PCH)
  _quillet_pch_producer(quillet_pch_core QtCorePch.h)
  if(TARGET Qt6::Widgets)
    _quillet_pch_producer(quillet_pch_gui QtGuiPch.h Gui Widgets PrintSupport Charts Svg)
  endif()
endif()

# quillet_use_pch(TARGET core|gui): TARGET's units start with that shared header.
function(quillet_use_pch target kind)
  if(QUILLET_PCH)
    target_precompile_headers(${target} REUSE_FROM quillet_pch_${kind})
  endif()
endfunction()
