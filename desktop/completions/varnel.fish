# SPDX-License-Identifier: GPL-3.0-or-later
# fish completion for varnel: its two options, then files and folders.
complete -c varnel -l help -d 'Show the help and exit'
complete -c varnel -l version -d 'Show the version and exit'
