# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for varnel-cli: options and steps, the fixed values of --digits,
# --codepage and --sort, nothing for the values typed freely, files and folders elsewhere.
_varnel_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} i
  case $prev in
    --digits) mapfile -t COMPREPLY < <(compgen -W '0 00 000 0000' -- "$cur"); return ;;
    --codepage) mapfile -t COMPREPLY < <(compgen -W 'utf8 949' -- "$cur"); return ;;
    --sort) mapfile -t COMPREPLY < <(compgen -W 'natural bytes given' -- "$cur"); return ;;
    --delete | --insert-front | --insert-end | --start | --prefix | --suffix) return ;;
  esac
  ((COMP_CWORD >= 3)) && [[ ${COMP_WORDS[COMP_CWORD-2]} == --replace ]] && return
  [[ $prev == --replace ]] && return
  for ((i = 1; i < COMP_CWORD; i++)); do
    [[ ${COMP_WORDS[i]} == -- ]] && break
  done
  if ((i == COMP_CWORD)) && [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '--stdin -0 -z --apply --no-journal --undo --journals --delete --replace
      --insert-front --insert-end --number-front --number-end --delete-digits --revert
      --dot --no-dot --start --digits --prefix --suffix --codepage --sort -h --help --version --' \
      -- "$cur")
    return
  fi
  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}
complete -o filenames -F _varnel_cli varnel-cli
