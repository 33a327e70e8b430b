#!/usr/bin/env bash
# Runs the code blocks of the README as a reader would, in document order,
# in a scratch folder whose kvpropst/ is a fresh copy of the source tree,
# with the kvpropst tool of this build (TOOL_DIR, when it is built) on the
# PATH.
#   readme_test.sh README SOURCE WORK GENERATOR JOBS [TOOL_DIR]
#
# A block is fenced (```lang). An HTML comment right before it says what to
# do with it; several directives are separated by ";":
#   <!-- test: skip REASON -->   not run here; REASON, the rest of the
#                                comment, says where it is checked
#   <!-- test: file PATH... -->  the block is written to each PATH
#   <!-- test: tree DIR -->      DIR is made a fresh copy of the source tree
#   <!-- test: in DIR -->        a shell block runs in DIR (default kvpropst)
#   <!-- test: output -->        the block is what the shell block before
#                                it printed
# A shell block (sh, bash, shell) without directive runs in kvpropst/;
# blocks of text, json and csv are shown data. Every other block must carry
# a directive, and an indented code block is an error: no block is left
# out unless it says so. In shell blocks the prefix /opt/kvpropst stands
# for WORK/prefix, and in what they print WORK/prefix is /opt/kvpropst again.
set -uo pipefail

readme=$1
source_dir=$2
work=$3
generator=$4
jobs=$5
tool_dir=${6:-}

rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix

failures=0
fail() {
  echo "$(basename "$readme"):$1: $2" >&2
  failures=$((failures + 1))
}

# A folder of links to the source tree's files, without its build folders.
make_tree() {
  local tree=$work/$1 entry
  mkdir -p "$tree"
  for entry in "$source_dir"/* "$source_dir"/.clang-format; do
    case $(basename "$entry") in
      build*) ;;
      *) ln -s "$entry" "$tree/" ;;
    esac
  done
}
make_tree kvpropst

# The environment of a reader's shell: no search paths or flags of ours.
unset LD_LIBRARY_PATH PKG_CONFIG_PATH CMAKE_PREFIX_PATH CFLAGS CXXFLAGS LDFLAGS CPATH \
  LIBRARY_PATH C_INCLUDE_PATH CPLUS_INCLUDE_PATH
export LC_ALL=C.UTF-8
export CMAKE_GENERATOR=$generator
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
if [ -n "$tool_dir" ]; then
  export PATH=$tool_dir:$PATH
fi

last_output=
have_output=0

run_block() {
  local line=$1 language=$2 directives=$3 body=$4
  local skip= files=() dir=kvpropst output=0 item word rest items=()
  # A reason may hold any text, so skip takes the rest of the comment.
  if [[ $directives =~ ^skip\ (.*)$ ]]; then
    skip=${BASH_REMATCH[1]}
  else
    IFS=';' read -ra items <<<"$directives"
  fi
  for item in "${items[@]}"; do
    read -r word rest <<<"$item"
    case $word in
      "") ;;
      file) read -ra files <<<"$rest" ;;
      tree) make_tree "$rest" ;;
      in) dir=$rest ;;
      output) output=1 ;;
      *) fail "$line" "unknown directive '$word'"; return ;;
    esac
  done

  if [ -n "$skip" ]; then
    echo "-- line $line ($language): not run here: $skip"
    return
  fi
  if [ ${#files[@]} -gt 0 ]; then
    local file
    for file in "${files[@]}"; do
      mkdir -p "$(dirname "$work/$file")"
      printf '%s' "$body" >"$work/$file"
    done
    echo "-- line $line ($language): written to ${files[*]}"
    return
  fi
  if [ $output -eq 1 ]; then
    if [ $have_output -eq 0 ]; then
      fail "$line" "an output block without a shell block before it"
    elif [ "$body" != "$last_output" ]; then
      fail "$line" "the program printed something else:"
      diff <(printf '%s' "$body") <(printf '%s' "$last_output") >&2
    else
      echo "-- line $line ($language): the output matches"
    fi
    have_output=0
    return
  fi
  case $language in
    sh | bash | shell)
      local script=${body//\/opt\/kvpropst/$prefix} log=$work/block-$line.log
      echo "-- line $line ($language): running in $dir"
      mkdir -p "$work/$dir"
      if (cd "$work/$dir" && bash -e -o pipefail -c "$script") >"$log.out" 2>"$log.err"; then
        last_output=$(cat "$log.out")$'\n'
        last_output=${last_output//$prefix//opt/kvpropst}
        have_output=1
      else
        fail "$line" "the block failed; its output:"
        cat "$log.out" "$log.err" >&2
        have_output=0
      fi
      ;;
    text | json | csv | "") ;; # data; a block without language is reported already
    *)
      fail "$line" "a $language block without '<!-- test: ... -->': say how it runs, or mark it 'skip REASON'"
      ;;
  esac
}

# Reads the README: fenced blocks with the directive before them.
directives=
directive_line=0
in_block=0
previous_blank=1
number=0
while IFS= read -r text || [ -n "$text" ]; do
  number=$((number + 1))
  if [ $in_block -eq 1 ]; then
    if [[ $text =~ ^\`\`\`[[:space:]]*$ ]]; then
      run_block "$block_line" "$block_language" "$block_directives" "$block_body"
      in_block=0
    else
      block_body+=$text$'\n'
    fi
    continue
  fi
  if [[ $text =~ ^\`\`\`([A-Za-z0-9+]*)[[:space:]]*$ ]]; then
    block_language=${BASH_REMATCH[1]}
    block_line=$number
    block_directives=$directives
    block_body=
    directives=
    in_block=1
    if [ -z "$block_language" ]; then
      fail "$number" "a code block without a language"
    fi
  elif [[ $text =~ ^\<\!--\ test:\ (.*)\ --\>$ ]]; then
    directives=${BASH_REMATCH[1]}
    directive_line=$number
  elif [[ $text =~ ^(\ {4}|$'\t') && $previous_blank -eq 1 ]]; then
    fail "$number" "an indented code block: write it fenced"
  elif [[ -n $text && -n $directives ]]; then
    fail "$directive_line" "a directive that no code block follows"
    directives=
  fi
  [[ -z $text ]] && previous_blank=1 || previous_blank=0
done <"$readme"
if [ $in_block -eq 1 ]; then
  fail "$block_line" "a code block without its closing fence"
fi

if [ $failures -gt 0 ]; then
  echo "$failures of the README's blocks failed" >&2
  exit 1
fi
echo "every block of the README ran as written, or says why not"
