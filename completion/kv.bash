# bash completion of kv, the launcher of the self-study and testing system:
# its commands, options, the mode words and other option values, and the
# files each command takes (question banks for import, question files for
# export, folders for init, any file for print).

# _kv_files REGEX: the folders and the files whose names, in small letters,
# match REGEX, that begin with the word being completed.
_kv_files() {
  local regex=$1 name
  local IFS=$'\n'
  compopt -o filenames 2>/dev/null
  COMPREPLY=($(compgen -d -- "$cur"))
  for name in $(compgen -f -- "$cur"); do
    [[ -d $name ]] && continue
    [[ ${name,,} =~ $regex ]] && COMPREPLY+=("$name")
  done
}

_kv() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  local options="--name --site --mode --sound --colors --printer --answer-log --output --format --header --no-header --encoding --force --pdf --title --paper --help --version"
  local valued="--name|--site|--mode|--sound|--colors|--printer|--answer-log|--output|--format|--encoding|--pdf|--title|--paper|--since|--learner"
  COMPREPLY=()

  # --option=VALUE: bash splits it at the "=" (which COMP_WORDBREAKS holds)
  # or leaves it one word.
  if [[ $cur == "=" && $prev == --* ]]; then
    cur=
  elif [[ $prev == "=" ]] && ((COMP_CWORD > 1)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $cur == --*=* ]]; then
    prev=${cur%%=*}
    cur=${cur#*=}
  fi
  case $prev in
    --mode) COMPREPLY=($(compgen -W "LOCAL BBS BBSGAME FULLGAME" -- "$cur")); return ;;
    --sound) COMPREPLY=($(compgen -W "Y N" -- "$cur")); return ;;
    --format) COMPREPLY=($(compgen -W "gift csv" -- "$cur")); return ;;
    --encoding) COMPREPLY=($(compgen -W "utf-8 cp437 windows-1252" -- "$cur")); return ;;
    --paper) COMPREPLY=($(compgen -W "a4 letter" -- "$cur")); return ;;
    --answer-log) COMPREPLY=($(compgen -W "on off" -- "$cur")); return ;;
    --since | --learner) return ;;
    --output | --printer) _kv_files '.'; return ;;
    --pdf) _kv_files '\.pdf$'; return ;;
    --name | --site | --colors | --title) return ;;
  esac

  # The command on the line so far, and whether its file is given yet;
  # the value of an option is no command.
  local i word command= given=0
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ $word =~ ^($valued)$ ]]; then
      ((i++))
      [[ ${COMP_WORDS[i]} == "=" ]] && ((i++))
      continue
    fi
    if [[ -z $command ]]; then
      case $word in review | write | init | import | export | print | stats) command=$word; continue ;; esac
    elif [[ $word != -* && $word != "=" ]]; then
      given=1
    fi
  done

  if [[ $cur == -* ]]; then
    [[ $command == stats ]] && options="--since --learner --all-attempts --learners --csv --tsv --help"
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi
  case $command in
    "") COMPREPLY=($(compgen -W "review write init import export print stats" -- "$cur")) ;;
    stats) _kv_files '\.qst$' ;;
    import) ((given)) || _kv_files '\.(gift|txt|csv|apkg|colpkg)$' ;;
    export) ((given)) || _kv_files '\.qst$' ;;
    print) ((given)) || _kv_files '.' ;;
    init) if ((!given)); then compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- "$cur")); fi ;;
  esac
}

complete -F _kv kv
