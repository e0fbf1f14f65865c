#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what a desktop reads from there: both
# programs run, every file is in place, and the desktop entry and the metainfo pass their
# validators.  check_install.sh <build folder> <scratch folder>
set -euo pipefail
build=$1
prefix=$2/usr
rm -rf "$2"
cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.varnel.Varnel
icons=(share/icons/hicolor/scalable/apps/$id.svg)
for size in 16 22 24 32 48 64 128 256; do
  icons+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done
for file in bin/varnel bin/varnel-cli "${icons[@]}" \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/man/man1/varnel.1.gz share/man/man1/varnel-cli.1.gz \
    share/bash-completion/completions/varnel share/bash-completion/completions/varnel-cli \
    share/zsh/vendor-completions/_varnel share/fish/vendor_completions.d/varnel.fish \
    share/fish/vendor_completions.d/varnel-cli.fish share/doc/varnel/LICENSE; do
  [[ -s $prefix/$file ]] || { echo "missing: $file"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null
"$prefix/bin/varnel-cli" --version | grep -qx 'Varnel [0-9.]*'
"$prefix/bin/varnel" --version | grep -qx 'Varnel [0-9.]*'
bash -n "$prefix/share/bash-completion/completions/varnel"
bash -n "$prefix/share/bash-completion/completions/varnel-cli"
echo "installed and valid: $prefix"
