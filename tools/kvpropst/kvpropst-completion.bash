# bash completion of kvpropst: commands, the options each command takes,
# formats, the languages the tool names, the system's locales and file names. Its commands and options are those of
# `kvpropst --help`, which tests/tool checks.

_kvpropst() {
  local cur=${COMP_WORDS[COMP_CWORD]} previous=${COMP_WORDS[COMP_CWORD - 1]}
  local command= word i options_ended= explain=
  for ((i = 1; i < COMP_CWORD; ++i)); do
    word=${COMP_WORDS[i]}
    case $word in
    --) options_ended=1 ;;
    --format | --record-out | --language | --date-locale | --jobs) [ -n "$options_ended" ] || ((++i)) ;;
    --explain) explain=1 ;;
    -*) ;;
    *) [ -n "$command" ] || command=$word ;;
    esac
  done

  case $previous in
  --format)
    # The reports of streams and build --explain come as a table or JSON.
    local formats="table json csv"
    [ "$command" = streams ] || [ -n "$explain" ] && formats="table json"
    COMPREPLY=($(compgen -W "$formats" -- "$cur"))
    return
    ;;
  --record-out)
    COMPREPLY=($(compgen -f -- "$cur"))
    return
    ;;
  --language)
    COMPREPLY=($(compgen -W "$("${COMP_WORDS[0]}" languages 2>/dev/null)" -- "$cur"))
    return
    ;;
  --date-locale)
    # The system's locales, as locale -a lists them.
    COMPREPLY=($(compgen -W "$(locale -a 2>/dev/null)" -- "$cur"))
    return
    ;;
  --jobs)
    COMPREPLY=()
    return
    ;;
  esac

  if [ -z "$command" ] && [[ $cur != -* || -n $options_ended ]]; then
    COMPREPLY=($(compgen -W "demo shooting image build streams batch languages help" -- "$cur"))
    return
  fi
  if [[ $cur == -* && -z $options_ended ]]; then
    local options="--format --all --index --language --date-locale --help --version"
    case $command in
    shooting | image) options+=" --json --record-out --" ;;
    build) options+=" --explain --record-out --" ;;
    streams) options="--format --json --help --version --" ;;
    batch) options="--jobs --language --date-locale --all --help --version --" ;;
    languages | help) options="--help --version" ;;
    esac
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi
  case $command in
  shooting | image | build | streams | batch) COMPREPLY=($(compgen -f -- "$cur")) ;;
  *) COMPREPLY=() ;;
  esac
}
complete -o filenames -F _kvpropst kvpropst
