// SPDX-License-Identifier: GPL-3.0-or-later
// The one source of the targets that compile the shared precompiled headers; CMake needs a unit
// to build a target's header with. It declares nothing.
