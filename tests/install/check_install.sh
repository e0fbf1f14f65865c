#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a temporary prefix and checks what a desktop reads from there: both
# programs run, every file is in place, each desktop file passes the tool that reads it, the man
# pages are named for their programs and keep their Korean, and a file manager finds Varnel for
# folders and files without taking it for their default.  check_install.sh <build> <scratch>
set -euo pipefail
build=$1
scratch=$2
prefix=$scratch/usr
rm -rf "$scratch"
cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.varnel.Varnel
entry=share/applications/$id.desktop
service_menu=share/kio/servicemenus/$id.desktop
nemo_action=share/nemo/actions/$id.nemo_action
icons=(share/icons/hicolor/scalable/apps/$id.svg)
for size in 16 22 24 32 48 64 128 256; do
  icons+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done
for file in bin/varnel bin/varnel-cli "${icons[@]}" "$entry" "$service_menu" "$nemo_action" \
    share/metainfo/$id.metainfo.xml share/man/man1/varnel.1.gz share/man/man1/varnel-cli.1.gz \
    share/bash-completion/completions/varnel share/bash-completion/completions/varnel-cli \
    share/zsh/vendor-completions/_varnel share/fish/vendor_completions.d/varnel.fish \
    share/fish/vendor_completions.d/varnel-cli.fish share/doc/varnel/copyright; do
  [[ -s $prefix/$file ]] || { echo "missing: $file"; exit 1; }
done

fail() { echo "$*"; exit 1; }

desktop-file-validate "$prefix/$entry" "$prefix/$service_menu"
grep -qx 'MimeType=inode/directory;application/octet-stream;' "$prefix/$entry" ||
  fail "$entry: no MimeType for folders and files"
# Dolphin shows the service menu's action for a selection of any files and folders.
grep -qx 'MimeType=inode/directory;application/octet-stream;' "$prefix/$service_menu" ||
  fail "$service_menu: not offered for folders and files"
grep -qx 'Exec=varnel %F' "$prefix/$service_menu" || fail "$service_menu: no 'varnel %F'"

# Nemo has no validator of its own: its key file read as Nemo reads it, group, keys and values.
awk -F= '
  NR == 1 && $0 != "[Nemo Action]" { print "no [Nemo Action] group first"; bad = 1 }
  NR > 1 && /^\[/ { print "a second group: " $0; bad = 1 }
  NR > 1 && !/^(#|$)/ && !/^[A-Za-z-]+(\[[a-zA-Z_@]+\])?=/ { print "not a key: " $0; bad = 1 }
  NR > 1 { key[$1] = substr($0, length($1) + 2) }
  END {
    if (key["Name"] == "") { print "no Name"; bad = 1 }
    if (key["Exec"] != "varnel %F") { print "Exec is not varnel %F: " key["Exec"]; bad = 1 }
    if (key["Selection"] != "notnone") { print "not for every selection: " key["Selection"]; bad = 1 }
    if (key["Extensions"] != "any;") { print "not for every file and folder"; bad = 1 }
    if (key["Quote"] !~ /^(single|double|backtick)$/) { print "paths not quoted"; bad = 1 }
    exit bad
  }' "$prefix/$nemo_action" || fail "$nemo_action: not an action Nemo runs"

appstreamcli validate "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null

# The man pages' source: the page's title and NAME line, and a Korean example as UTF-8.
page=$(gzip -dc "$prefix/share/man/man1/varnel-cli.1.gz")
grep -q '^\.TH VARNEL-CLI "1"' <<<"$page" || fail "varnel-cli(1): wrong title"
grep -qx 'varnel-cli \\- give many files new names at once, from a shell' <<<"$page" ||
  fail "varnel-cli(1): wrong NAME line"
grep -q 'a사진.jpg' <<<"$page" || fail "varnel-cli(1): no Korean example"
page=$(gzip -dc "$prefix/share/man/man1/varnel.1.gz")
grep -q '^\.TH VARNEL "1"' <<<"$page" || fail "varnel(1): wrong title"
grep -qx 'varnel \\- give many files new names at once' <<<"$page" ||
  fail "varnel(1): wrong NAME line"

# What file managers ask the desktop's MIME tools. Varnel is installed beside a stand-in file
# manager that the desktop makes the default for folders, as desktops do in their mimeapps.list:
# Varnel is offered for folders and files, and the default stays the desktop's. The install
# itself names no default. The tools run where they are installed, with an empty home.
[[ -z $(find "$prefix" -name '*mimeapps.list' -o -name '*defaults.list') ]] ||
  fail "the install names default applications"
(
  desktop=$scratch/desktop/share
  mkdir -p "$desktop/applications" "$scratch/home"
  printf '%s\n' '[Desktop Entry]' Type=Application Name=Files 'Exec=true %U' \
    'MimeType=inode/directory;' > "$desktop/applications/files.desktop"
  printf '%s\n' '[Default Applications]' inode/directory=files.desktop \
    > "$desktop/applications/mimeapps.list"
  export PATH=$prefix/bin:$PATH HOME=$scratch/home XDG_DATA_HOME=$scratch/home/.local/share
  export XDG_CONFIG_HOME=$scratch/home/.config XDG_CONFIG_DIRS=$scratch/etc/xdg
  export XDG_DATA_DIRS=$prefix/share:$desktop
  unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
  if command -v update-desktop-database >/dev/null; then
    update-desktop-database "$prefix/share/applications"
    update-desktop-database "$desktop/applications"
  fi
  if command -v gio >/dev/null; then
    for type in inode/directory application/octet-stream; do
      registered=$(gio mime "$type" | sed -n '/^Registered applications:/,/^[^[:space:]]/p')
      grep -q "^[[:space:]]*$id.desktop$" <<<"$registered" ||
        fail "gio: Varnel is not offered for $type"
    done
    grep -q '^Default application for .*: files.desktop$' <<<"$(gio mime inode/directory)" ||
      fail "gio: Varnel took the default for folders"
  fi
  if command -v xdg-mime >/dev/null; then
    [[ $(xdg-mime query default inode/directory) == files.desktop ]] ||
      fail "xdg-mime: Varnel took the default for folders"
  fi
)

"$prefix/bin/varnel-cli" --version | grep -qx 'Varnel [0-9.]*'
"$prefix/bin/varnel" --version | grep -qx 'Varnel [0-9.]*'
bash -n "$prefix/share/bash-completion/completions/varnel"
bash -n "$prefix/share/bash-completion/completions/varnel-cli"
echo "installed and valid: $prefix"
